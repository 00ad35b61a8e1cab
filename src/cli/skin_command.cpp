// korvane-cli skin check | render
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/headless_skin_host.h"
#include "cli/skin_script.h"
#include "platform/file_io.h"
#include "platform/ini_document.h"
#include "platform/message_quote.h"
#include "qt/qt_gui_session.h"
#include "qt/qt_text_drawer.h"
#include "skin/bmp_writer.h"
#include "skin/skin.h"
#include "skin/skin_check.h"
#include "skin/skin_file.h"

namespace korvane::cli {
namespace {

int RunCheck(CliContext& ctx, CommandArgs words) {
  static constexpr OptionDefinition kOptions[] = {{"verbose", 'v'}};
  const ParsedArguments parsed = ParseCommandArguments(words, kOptions);
  const std::vector<std::string>& args = parsed.operands;
  if (args.size() > 1) throw UsageError{"skin check takes at most one folder"};
  const std::filesystem::path folder = args.empty() ? ctx.folder.SkinDir() : std::filesystem::path(args[0]);
  if (!std::filesystem::is_directory(folder)) {
    ctx.err << "korvane-cli skin check: no folder " << folder.string() << "\n";
    return kExitSkinIncomplete;
  }
  const SkinCheckReport report = CheckSkinFolder(folder);
  for (const std::string& problem : report.problems) ctx.out << "problem: " << problem << "\n";
  // The notes name optional buttons a skin leaves out: worth reading when making a skin, noise
  // on a correct install.
  if (parsed.Has("verbose")) {
    for (const std::string& note : report.notes) ctx.out << "note: " << note << "\n";
  }
  if (report.Ok()) {
    if (parsed.Has("verbose")) ctx.out << "skins in " << folder.string() << ": complete\n";
    return kExitOk;
  }
  ctx.err << "korvane-cli skin check: " << report.problems.size() << " problem"
          << (report.problems.size() == 1 ? "" : "s") << " in " << folder.string() << "\n";
  return kExitSkinIncomplete;
}

struct RenderOptions {
  std::filesystem::path ini;
  std::filesystem::path output;
  std::optional<std::filesystem::path> script;
  bool events = false;
};

RenderOptions ParseRenderOptions(CommandArgs args) {
  static constexpr OptionDefinition kOptions[] = {{"script", 0, OptionDefinition::Value::Required, "a file"},
                                                  {"events"}};
  const ParsedArguments parsed = ParseCommandArguments(args, kOptions);
  RenderOptions options;
  options.events = parsed.Has("events");
  if (const ParsedOption* script = parsed.Last("script")) options.script = *script->value;
  const std::vector<std::string>& positional = parsed.operands;
  if (positional.size() != 2) throw UsageError{"skin render needs INI and OUT.bmp"};
  options.ini = positional[0];
  options.output = positional[1];
  return options;
}

int RunRender(CliContext& ctx, CommandArgs args) {
  const RenderOptions options = ParseRenderOptions(args);
  if (!std::filesystem::is_regular_file(options.ini)) {
    ctx.err << "korvane-cli skin render: cannot read " << options.ini.string() << "\n";
    return kExitFailure;
  }
  std::string scriptText;
  if (options.script) {
    const auto text = ReadFileText(*options.script);
    if (!text) {
      ctx.err << "korvane-cli skin render: cannot read the script " << options.script->string() << "\n";
      return kExitFailure;
    }
    scriptText = *text;
  }

  const QtGuiSession session;
  QtTextDrawer text;
  HeadlessSkinHost host(text, ctx.out);
  const std::filesystem::path folder =
      options.ini.has_parent_path() ? options.ini.parent_path() : std::filesystem::path(".");
  TSkinButtonEvent onEvent;
  if (options.events) {
    onEvent = [&ctx](TSkin&, TSkinButton& button) {
      ctx.out << "event " << button.Name << " checked=" << (button.Checked ? 1 : 0)
              << " spin=" << button.SpinValue << " slider=" << button.SliderValue << "\n";
    };
  }
  TSkin skin(folder, options.ini.filename().string(), 0, 0, host, onEvent);
  if (skin.BackBuffer().IsEmpty()) {
    const SkinFile file = ReadSkinFile(IniDocument::Parse(ReadFileText(options.ini).value_or("")));
    ctx.err << "korvane-cli skin render: " << options.ini.string() << ": ";
    if (file.Normal.empty())
      ctx.err << "no Normal picture named in [SCREEN]\n";
    else
      ctx.err << "Normal picture " << QuoteForMessage(file.Normal) << " "
              << SkinPictureProblem(folder, file.Normal) << "\n";
    return kExitFailure;
  }
  host.SetImageSize(skin.BackBuffer().Width(), skin.BackBuffer().Height());

  try {
    SkinScript(skin, host, folder, ctx.out).Run(scriptText);
  } catch (const ScriptError& e) {
    ctx.err << "korvane-cli skin render: " << options.script->string() << " " << e.message << "\n";
    return kExitFailure;
  }
  if (!SaveBmp24(options.output, skin.BackBuffer())) {
    ctx.err << "korvane-cli skin render: cannot write " << options.output.string() << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

int RunSkinCommand(CliContext& ctx, CommandArgs args) {
  static constexpr Subcommand kSubcommands[] = {{"check", RunCheck}, {"render", RunRender}};
  return RunSubcommand(ctx, args, kSubcommands);
}

}  // namespace korvane::cli
