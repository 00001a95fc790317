// The application's start on Qt: the check for a display, the toolkit's application object, and
// its event loop. The start sequence itself is shared (shared/WinApp.cpp).
#include <xcb/xcb.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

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

namespace {
// The toolkit's application object, which must outlive every window and ExitInstance.
class QtSession : public CBackendSession {
public:
    explicit QtSession(std::string program) : m_program(std::move(program)) {
        QApplication::setQuitOnLastWindowClosed(false);
    }

private:
    // The toolkit sees the program name only: its own options (-platform, -reverse,
    // -stylesheet...) must not take effect from this program's command line. It keeps references
    // to the count and the list, so they live as long as it does.
    std::string m_program;
    int m_argc = 1;
    char* m_argv[2] = {m_program.data(), nullptr};
    QApplication m_application{m_argc, m_argv};
};
}  // namespace

std::unique_ptr<CBackendSession> AfxStartBackend(const char* pszProgram) {
    const std::string program = pszProgram != nullptr ? pszProgram : "quorvex";
    const std::size_t slash = program.rfind('/');
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    if (!CanOpenDisplay()) {
        std::fprintf(stderr,
                     "%s: no display to open the window on (set DISPLAY to a running X server, "
                     "for example one started with \"Xvfb :99 &\" and DISPLAY=:99)\n",
                     name.c_str());
        return nullptr;
    }
    auto session = std::make_unique<QtSession>(program);
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
    return session;
}

int AfxRunMessageLoop() {
    return QApplication::exec();
}
