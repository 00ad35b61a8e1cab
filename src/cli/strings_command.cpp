// korvane-cli strings [--lang en|zh-Hans|zh-Hant]
#include <array>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/settings.h"
#include "cli/cli_context.h"
#include "cli/commands.h"
#include "localization/localization.h"
#include "platform/user_locale.h"
#include "platform/utf.h"

namespace korvane::cli {
namespace {

struct LanguageName {
  std::string_view tag;
  LanguageList list;
};

constexpr std::array kLanguageNames = {
    LanguageName{"en", LanguageList::English},
    LanguageName{"zh-Hans", LanguageList::SimplifiedChinese},
    LanguageName{"zh-Hant", LanguageList::TraditionalChinese},
};

LanguageList ParseLanguage(std::string_view tag) {
  for (const auto& name : kLanguageNames) {
    if (name.tag == tag) return name.list;
  }
  throw UsageError{"language must be en, zh-Hans or zh-Hant, not \"" + std::string(tag) + "\""};
}

}  // namespace

int RunStringsCommand(CliContext& ctx, CommandArgs args) {
  static constexpr OptionDefinition kOptions[] = {
      {"lang", 0, OptionDefinition::Value::Required, "a language: en, zh-Hans or zh-Hant"}};
  const ParsedArguments parsed = ParseCommandArguments(args, kOptions);
  if (!parsed.operands.empty()) throw UsageError{"unexpected argument " + parsed.operands[0]};
  std::optional<LanguageList> list;
  if (const ParsedOption* lang = parsed.Last("lang")) list = ParseLanguage(*lang->value);
  // Without --lang: the list the configurator would show, by the Language setting or the locale.
  if (!list) RequireGivenFolder(ctx);
  if (!list)
    list =
        LanguageListFor(ReadSettings(ctx.folder).Language, UserDefaultLanguageId(CurrentLocaleEnvironment()));
  const StringList strings(*list);
  for (int index = 0; index < static_cast<int>(kLanguageStringCount); ++index)
    ctx.out << index << '\t' << Utf16ToUtf8(strings.At(index)) << '\n';
  return kExitOk;
}

}  // namespace korvane::cli
