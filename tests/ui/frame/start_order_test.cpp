// However the window is put together at start, the mouse gets the same commands in the same order
// and the user sees the same window: the trace of a start and of each page's Apply, and the
// pixels of the window after the start and of each page at its first showing, as they have always
// been. A deliberate change of what the mouse gets or of how a page looks replaces the trace file
// or the picture's digest here.
#include <QApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QMessageBox>
#include <algorithm>
#include <fstream>

#include "skin/window_button_names.h"
#include "ui/main_window_fixture.h"

namespace korvane::test {
namespace {

// The upload of the factory profile 1, as the simulated receiver's trace has it.
std::vector<std::string> FactoryUploadLines() {
  std::vector<std::string> lines;
  std::ifstream in(std::filesystem::path(KORVANE_TEST_DATA_DIR) / "factory_profile_upload.trace");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The window's pixels as it shows them now, as a digest.
std::string PixelDigest(QWidget& window) {
  const QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  return QString::number(image.width()).toStdString() + "x" + QString::number(image.height()).toStdString() +
         " " + hash.result().toHex().toStdString();
}

class StartOrderTest : public MainWindowTest {
 protected:
  std::vector<std::string> TraceLines() {
    std::vector<std::string> lines;
    std::ifstream in(TracePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(StartOrderTest, AStartSendsTheFactoryProfileAndShowsTheWindowAsAlways) {
  MainWindow& f = StartConnected();
  ASSERT_EQ(FactoryUploadLines().size(), 36u);
  EXPECT_EQ(TraceLines(), FactoryUploadLines());
  ASSERT_TRUE(f.isVisible());
  EXPECT_EQ(PixelDigest(f), "1000x650 3d42b5c2ef9b6a42c385061c7fea6a1b42e07e35668aac206a231443316cc80a");
}

// Missing profile files are replaced by the factory profiles on disk at every start, with a
// receiver (before its upload) or without one.
TEST_F(StartOrderTest, MissingProfileFilesAreWrittenWithOrWithoutAReceiver) {
  for (const std::string simulate : {"", "usage-page=ff00"}) {
    window.reset();
    std::filesystem::remove_all(UserDir());
    MainWindow& f = Start(StartRequest::Normal, simulate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.BuildPending() && !f.Transferring(); }, 10000)) << simulate;
    for (int n = 1; n <= 5; ++n) {
      const auto file = UserDir() / "config" / ("Default" + std::to_string(n) + ".pro");
      ASSERT_TRUE(std::filesystem::exists(file)) << simulate << file;
      EXPECT_EQ(std::filesystem::file_size(file), 2289u) << simulate << file;
    }
  }
}

// A skin set the window cannot be built from, and which of its files it lacks.
struct MissingSkinCase {
  const char* name;
  const char* missing;  // nullptr: every skin file
};

class MissingSkinTest : public StartOrderTest, public testing::WithParamInterface<MissingSkinCase> {};

// Before the receiver gets anything, the program says there are no skins and ends; it showed no
// tray icon, even for a page that would only be built later.
TEST_P(MissingSkinTest, TheStartSaysSoAndEndsBeforeAnyCommand) {
  const std::filesystem::path shipped = KORVANE_PROGRAM_DIR;
  dataDir = dir / "data";
  std::filesystem::create_directories(*dataDir / "skins");
  for (const auto& file : std::filesystem::directory_iterator(shipped / "skins")) {
    if (GetParam().missing != nullptr && file.path().filename() != GetParam().missing)
      std::filesystem::create_symlink(file.path(), *dataDir / "skins" / file.path().filename());
  }
  QString told;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &watch, [&told, &watch] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    watch.stop();
    told = box->text();
    box->accept();
  });
  watch.start(1);
  MainWindow& f = Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.ApplicationReady(); }, 10000));
  EXPECT_EQ(told, "No Skin Files!!");
  EXPECT_EQ(f.ExitStatus(), 1);
  EXPECT_TRUE(f.Loop().QuitRequested());
  QTest::qWait(20);
  EXPECT_TRUE(TraceLines().empty());
  EXPECT_FALSE(f.Tray().Visible());
  EXPECT_FALSE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Skins, MissingSkinTest,
                         testing::Values(MissingSkinCase{"None", nullptr},
                                         MissingSkinCase{"NoFrame", "skin_config.ini"},
                                         MissingSkinCase{"NoDpiPage", "skin_dpi_control.ini"}),
                         [](const testing::TestParamInfo<MissingSkinCase>& p) {
                           return std::string(p.param.name);
                         });

struct PageCase {
  std::string_view tab;
  // The page's skin has an Apply of its own (the others show the frame's).
  bool ownApply;
  std::string digest;
};

// A page at its first showing, built ahead of use or at that showing.
class PageApplyTest : public StartOrderTest,
                      public testing::WithParamInterface<std::tuple<PageCase, bool>> {};

// Each page at its first showing looks as it always has, and its Apply sends the profile again.
TEST_P(PageApplyTest, FirstShowingAndApplyAreAsAlways) {
  const PageCase& page = std::get<0>(GetParam());
  buildAheadOfUse = std::get<1>(GetParam());
  MainWindow& f = StartConnected();
  const std::size_t started = TraceLines().size();
  MainWindowPage* shown = nullptr;
  for (const auto& candidate : f.Pages()) {
    if (candidate->Place().tab == page.tab) shown = candidate.get();
  }
  ASSERT_NE(shown, nullptr);
  // Only the Button page, which the start shows, is built when nothing is built ahead.
  EXPECT_EQ(shown->Skin() != nullptr, buildAheadOfUse || page.tab == "Button Page");
  ClickFrame(page.tab);
  ASSERT_TRUE(f.FrameSkin()->IsChecked(page.tab));
  EXPECT_EQ(PixelDigest(f), page.digest);

  if (page.ownApply)
    ClickPage(*shown, "BUTTON_APPLY");
  else
    ClickFrame("BUTTON_APPLY");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Transferring() && Commands() >= 72; }, 10000));
  const std::vector<std::string> lines = TraceLines();
  ASSERT_EQ(lines.size(), started + 36);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(started), lines.end()),
            FactoryUploadLines());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageApplyTest,
    testing::Combine(
        testing::Values(PageCase{"Home Page", false,
                                 "1000x650 a7f576b654563c5aa590281577e79245c39d8a52e1898cfefbce6828bcf5772b"},
                        PageCase{"Button Page", true,
                                 "1000x650 3d42b5c2ef9b6a42c385061c7fea6a1b42e07e35668aac206a231443316cc80a"},
                        PageCase{"ADV Page", true,
                                 "1000x650 49737bf8ff223c53a00b5b8da2c7c3e303117b3f46a3e2c6412af6b7d5a0f847"},
                        PageCase{
                            "DPI Page", false,
                            "1000x650 f345daaf43ea724de65d8b8cb46c3f761f79ac39c32a5463b8052290fa0392e7"}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<PageCase, bool>>& p) {
      std::string name(std::get<0>(p.param).tab);
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      return name + (std::get<1>(p.param) ? "_BuiltAhead" : "_BuiltAtFirstShowing");
    });

}  // namespace
}  // namespace korvane::test
