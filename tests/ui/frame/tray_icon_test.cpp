// The tray icon comes from the shipped icon files, and from the program itself without them.
#include <QImage>

#include "ui/frame/builtin_icon.h"
#include "ui/main_window_fixture.h"

namespace korvane::test {
namespace {

QImage Pixels(const QIcon& icon) {
  return icon.pixmap(32, 32).toImage();
}

TEST_F(MainWindowTest, TrayIconIsTheShippedFile) {
  MainWindow& f = StartConnected(StartRequest::Hide);
  const QIcon shipped(
      QString::fromStdString((std::filesystem::path(KORVANE_PROGRAM_DIR) / "Icon.ico").string()));
  EXPECT_EQ(Pixels(f.Tray().Icon()), Pixels(shipped));
}

// A folder of skins without the icon files, and no icon files beside the test program: the
// icon built into the program, whatever the connection.
TEST_F(MainWindowTest, WithoutIconFilesTheTrayShowsTheBuiltInIcon) {
  std::filesystem::create_directories(dir / "data");
  std::filesystem::create_directory_symlink(std::filesystem::path(KORVANE_PROGRAM_DIR) / "skins",
                                            dir / "data" / "skins");
  dataDir = dir / "data";
  MainWindow& f = StartConnected(StartRequest::Hide);
  ASSERT_FALSE(f.Tray().Icon().isNull());
  EXPECT_EQ(Pixels(f.Tray().Icon()), Pixels(BuiltInTrayIcon()));
  f.UpdateTrayIcon(false);
  EXPECT_EQ(Pixels(f.Tray().Icon()), Pixels(BuiltInTrayIcon()));
}

}  // namespace
}  // namespace korvane::test
