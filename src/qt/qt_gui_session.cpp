/*
 * Creates a QGuiApplication only when the process has none yet, and destroys just the one it
 * created.
 */
#include "qt/qt_gui_session.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace korvane {
namespace {

// QGuiApplication keeps references to these, so they must outlive it.
int gArgc = 1;
char gProgramName[] = "korvane";
char* gArgv[] = {gProgramName, nullptr};

}  // namespace

QtGuiSession::QtGuiSession() {
  if (QGuiApplication::instance() != nullptr) return;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  application_ = std::make_unique<QGuiApplication>(gArgc, gArgv);
}

QtGuiSession::~QtGuiSession() = default;

}  // namespace korvane
