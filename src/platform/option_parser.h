#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// One option a program takes, in the GNU style: "--name", "--name VALUE" or "--name=VALUE",
// and "-x" / "-x VALUE" / "-xVALUE" when it has a short name. An optional value is given only
// as "--name=VALUE" (a word after it is an operand).
struct OptionDefinition {
  enum class Value { None, Required, Optional };
  std::string_view name;  // without the leading "--"
  char shortName = 0;     // 0: no short form
  Value value = Value::None;
  std::string_view valueName = "a value";  // for "option --dir needs a folder"
};

struct ParsedOption {
  std::string_view name;             // the definition's name, also when the short form was given
  std::optional<std::string> value;  // nothing for an option without value (or an optional one left out)
};

// The options found, in the order given, and the operands (the words that are not options).
struct ParsedArguments {
  std::vector<ParsedOption> options;
  std::vector<std::string> operands;

  bool Has(std::string_view name) const;
  // The value of the last occurrence of the option; nothing when it is not there.
  const ParsedOption* Last(std::string_view name) const;
};

// A command line that does not fit the options: the message says which word and why, e.g.
// "unknown option --bogus", "option --dir needs a folder", "option --json takes no value".
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class OptionOrder {
  // Options and operands may be mixed, as GNU programs take them.
  Anywhere,
  // The first operand ends the options: what follows is left for a command to parse.
  BeforeOperands,
};

// Parses args (without the program's name) with getopt_long: long options may be shortened to
// a unique prefix, short options grouped ("-hV"), and "--" ends the options (everything after it
// is an operand). With BeforeOperands the operands are the first operand and everything after it,
// untouched. Throws OptionError.
ParsedArguments ParseOptions(std::span<const std::string> args, std::span<const OptionDefinition> definitions,
                             OptionOrder order);

}  // namespace korvane
