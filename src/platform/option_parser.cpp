#include "platform/option_parser.h"

#include <getopt.h>

#include <array>

namespace korvane {
namespace {

// getopt_long's code of a long option without short form: the definition's index above every char.
constexpr int kLongOptionBase = 0x100;

std::string DashedName(const OptionDefinition& definition) {
  return "--" + std::string(definition.name);
}

// The message for a word getopt_long did not take as a long option: unknown, or a prefix of
// several.
std::string UnknownLongOption(std::string_view word, std::span<const OptionDefinition> definitions) {
  const std::string_view name =
      word.substr(2, word.find('=') == std::string_view::npos ? word.npos : word.find('=') - 2);
  std::string candidates;
  for (const OptionDefinition& definition : definitions) {
    if (!definition.name.starts_with(name)) continue;
    if (!candidates.empty()) candidates += ", ";
    candidates += DashedName(definition);
  }
  if (candidates.find(',') != std::string::npos)
    return "option --" + std::string(name) + " is ambiguous (" + candidates + ")";
  return "unknown option " + std::string(word);
}

}  // namespace

bool ParsedArguments::Has(std::string_view name) const {
  return Last(name) != nullptr;
}

const ParsedOption* ParsedArguments::Last(std::string_view name) const {
  for (auto it = options.rbegin(); it != options.rend(); ++it) {
    if (it->name == name) return &*it;
  }
  return nullptr;
}

ParsedArguments ParseOptions(std::span<const std::string> args, std::span<const OptionDefinition> definitions,
                             OptionOrder order) {
  // getopt_long wants a writable argv with the program's name in front.
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.emplace_back("korvane");
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // "-": operands come back in their place (code 1), so options may follow them whatever
  // POSIXLY_CORRECT says; "+": the first operand ends the options. ":": no messages of
  // getopt's own, a missing value is told apart from an unknown option.
  std::string shortOptions = order == OptionOrder::Anywhere ? "-:" : "+:";
  // getopt_long reads NUL-terminated names; the definitions' views need not end in one.
  std::vector<std::string> longNames;
  longNames.reserve(definitions.size());
  for (const OptionDefinition& definition : definitions) longNames.emplace_back(definition.name);
  std::vector<option> longOptions;
  std::array<int, 256> shortIndex{};
  shortIndex.fill(-1);
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    const OptionDefinition& definition = definitions[i];
    const int has = definition.value == OptionDefinition::Value::None       ? no_argument
                    : definition.value == OptionDefinition::Value::Required ? required_argument
                                                                            : optional_argument;
    const int code = definition.shortName != 0 ? definition.shortName : kLongOptionBase + static_cast<int>(i);
    longOptions.push_back({longNames[i].c_str(), has, nullptr, code});
    if (definition.shortName != 0) {
      shortIndex[static_cast<unsigned char>(definition.shortName)] = static_cast<int>(i);
      shortOptions += definition.shortName;
      if (definition.value == OptionDefinition::Value::Required) shortOptions += ':';
      if (definition.value == OptionDefinition::Value::Optional) shortOptions += "::";
    }
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  const auto definitionOf = [&](int code) -> const OptionDefinition* {
    if (code >= kLongOptionBase && code - kLongOptionBase < static_cast<int>(definitions.size()))
      return &definitions[static_cast<std::size_t>(code - kLongOptionBase)];
    if (code > 0 && code < 256 && shortIndex[static_cast<std::size_t>(code)] >= 0)
      return &definitions[static_cast<std::size_t>(shortIndex[static_cast<std::size_t>(code)])];
    return nullptr;
  };

  ParsedArguments parsed;
  const int argc = static_cast<int>(words.size());
  opterr = 0;
  optind = 0;  // 0, not 1: glibc starts afresh, as a second parse in one process needs
  for (;;) {
    const int code = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    if (code == 1) {
      parsed.operands.emplace_back(optarg);
      continue;
    }
    const std::string word = optind >= 1 && optind <= argc ? words[static_cast<std::size_t>(optind - 1)] : "";
    if (code == ':') {
      const OptionDefinition* definition = definitionOf(optopt);
      throw OptionError("option " + (definition ? DashedName(*definition) : word) + " needs " +
                        std::string(definition ? definition->valueName : "a value"));
    }
    if (code == '?') {
      if (optopt == 0) throw OptionError(UnknownLongOption(word, definitions));
      if (const OptionDefinition* definition = definitionOf(optopt);
          definition != nullptr && definition->value == OptionDefinition::Value::None)
        throw OptionError("option " + DashedName(*definition) + " takes no value");
      throw OptionError("unknown option -" + std::string(1, static_cast<char>(optopt)));
    }
    const OptionDefinition* definition = definitionOf(code);
    if (definition == nullptr) throw OptionError("unknown option " + word);
    parsed.options.push_back(
        {definition->name, optarg != nullptr ? std::optional<std::string>(optarg) : std::nullopt});
  }
  for (int i = optind; i < argc; ++i) parsed.operands.push_back(words[static_cast<std::size_t>(i)]);
  return parsed;
}

}  // namespace korvane
