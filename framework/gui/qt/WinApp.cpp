// The application object, the process entry and the check for a display.
#include <xcb/xcb.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "WindowImpl.h"

namespace {

// Whether the toolkit's platform plugin of this name is installed (Qt aborts when it is not).
bool HasPlatformPlugin(const QString& name) {
    QStringList dirs{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
    const QByteArray extra = qgetenv("QT_PLUGIN_PATH");
    for (const QString& dir : QString::fromLocal8Bit(extra).split(u':', Qt::SkipEmptyParts))
        dirs << dir;
    for (const QString& dir : dirs) {
        const QDir platforms(dir + QStringLiteral("/platforms"));
        if (!platforms
                 .entryList({QStringLiteral("libq") + name + QStringLiteral("*.so")}, QDir::Files)
                 .isEmpty())
            return true;
    }
    return false;
}

bool CanConnectToX() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool ok = connection != nullptr && xcb_connection_has_error(connection) == 0;
    if (connection) xcb_disconnect(connection);
    return ok;
}

// Checks, before the toolkit starts, what would make it abort: the platform it would pick
// must be installed and, for X11 and Wayland, have a server to talk to.
bool CanOpenDisplay() {
    const QByteArray requested = qgetenv("QT_QPA_PLATFORM");
    QStringList candidates;
    if (requested.isEmpty()) {
        if (qgetenv("XDG_SESSION_TYPE") == "wayland") candidates << QStringLiteral("wayland");
        candidates << QStringLiteral("xcb");
    } else {
        for (const QString& entry :
             QString::fromLocal8Bit(requested).split(u';', Qt::SkipEmptyParts))
            candidates << entry.section(u':', 0, 0);
    }
    for (const QString& name : candidates) {
        if (!HasPlatformPlugin(name)) continue;
        if (name == QStringLiteral("xcb")) {
            if (CanConnectToX()) return true;
        } else if (name.startsWith(QStringLiteral("wayland"))) {
            if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
        } else {
            return true;
        }
    }
    return false;
}
}  // namespace

int CWinApp::Run() {
    const int code = QApplication::exec();
    ExitInstance();
    return code;
}
int AfxWinMain(int argc, char** argv) {
    std::string program = argc > 0 && argv[0] ? argv[0] : "quorvex";
    const std::size_t slash = program.rfind('/');
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return 1;
    if (!CanOpenDisplay()) {
        std::fprintf(stderr,
                     "%s: no display to open the window on (set DISPLAY to a running X server, "
                     "for example one started with \"Xvfb :99 &\" and DISPLAY=:99)\n",
                     name.c_str());
        return 1;
    }
    // The toolkit sees the program name only: its own options (-platform, -reverse,
    // -stylesheet...) must not take effect from this program's command line.
    int qtArgc = 1;
    std::string qtArgv0 = program;
    char* qtArgv[] = {qtArgv0.data(), nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));

    int code = 0;
    if (!pApp->InitApplication()) {
        code = pApp->ExitInstance();
    } else if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd) pApp->m_pMainWnd->DestroyWindow();
        code = pApp->ExitInstance();
    } else {
        code = pApp->Run();
    }
    return code;
}
