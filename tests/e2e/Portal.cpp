// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop portal on the session bus of an end-to-end test, where a
// desktop runs xdg-desktop-portal: Qt 6.10 and later register the program with
// it, and Qt's GNOME theme reads the desktop's settings from it. Takes the name
// org.freedesktop.portal.Desktop, says "ready", then answers as that portal
// does until it is ended:
//   host.portal.Registry.Register  done for APP_ID, whose desktop entry the portal
//                                  would find; for any other app id, the portal's
//                                  error for one it cannot find
//   portal.Settings                version 2; of the settings only the appearance's
//                                  color-scheme, 0 (no preference)
//   anything else                  the error for an interface this portal lacks
// Each call is written to standard error, as "interface.member arguments".
// Unlike xdg-desktop-portal 1.21 and later, it takes a Register that comes after
// other calls on the same connection: that portal then refuses it ("Connection
// already associated with an application ID"), and Qt 6.11's GNOME theme reads
// the settings before Qt registers, so under GNOME Qt itself warns there,
// whatever the program does.
//   portal APP_ID
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <utility>

namespace {

using TSettings = QMap<QString, QVariantMap>;

constexpr char ServiceName[] = "org.freedesktop.portal.Desktop";
constexpr char ObjectPath[] = "/org/freedesktop/portal/desktop";
constexpr char RegistryInterface[] = "org.freedesktop.host.portal.Registry";
constexpr char SettingsInterface[] = "org.freedesktop.portal.Settings";
constexpr char AppearanceNamespace[] = "org.freedesktop.appearance";
constexpr char ColorSchemeKey[] = "color-scheme";

class TPortal : public QDBusVirtualObject {
public:
    explicit TPortal(QString appId) : FAppId(std::move(appId)) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QStringList arguments;
        for (const QVariant& argument : message.arguments())
            arguments << argument.toString();
        std::fprintf(stderr, "%s.%s %s\n", qPrintable(message.interface()), qPrintable(message.member()),
                     qPrintable(arguments.join(u' ')));
        connection.send(Answer(message));
        return true;
    }

private:
    QDBusMessage Answer(const QDBusMessage& message) const
    {
        const QString interface = message.interface();
        const QString member = message.member();
        const QVariantList arguments = message.arguments();
        if (interface == RegistryInterface && member == "Register" && !arguments.isEmpty()) {
            const QString appId = arguments.first().toString();
            if (appId == FAppId)
                return message.createReply();
            return message.createErrorReply("org.freedesktop.portal.Error.Failed",
                                            QStringLiteral("Could not register app ID: App info not found for '%1'").arg(appId));
        }
        if (interface == SettingsInterface && member == "ReadAll") {
            const QStringList namespaces = arguments.value(0).toStringList();
            TSettings settings;
            if (namespaces.isEmpty() || namespaces.contains(AppearanceNamespace))
                settings.insert(AppearanceNamespace, {{ColorSchemeKey, 0u}});
            return message.createReply(QVariant::fromValue(settings));
        }
        if (interface == SettingsInterface && (member == "ReadOne" || member == "Read")) {
            if (arguments.value(0).toString() != AppearanceNamespace || arguments.value(1).toString() != ColorSchemeKey)
                return message.createErrorReply("org.freedesktop.portal.Error.NotFound", "Requested setting not found");
            const QVariant value = QVariant::fromValue(QDBusVariant(0u));
            // The older Read wraps the value in one more variant.
            return message.createReply(member == "Read" ? QVariant::fromValue(QDBusVariant(value)) : value);
        }
        if (interface == "org.freedesktop.DBus.Properties" && member == "Get"
            && arguments.value(0).toString() == SettingsInterface && arguments.value(1).toString() == "version")
            return message.createReply(QVariant::fromValue(QDBusVariant(2u)));
        if (interface == "org.freedesktop.DBus.Properties")
            return message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such interface \"%1\"")
                                                                         .arg(arguments.value(0).toString()));
        return message.createErrorReply(QDBusError::UnknownMethod,
                                        QStringLiteral("No such interface \"%1\"").arg(interface));
    }

    const QString FAppId;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: portal APP_ID\n");
        return 2;
    }
    qDBusRegisterMetaType<TSettings>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    TPortal portal(QString::fromLocal8Bit(argv[1]));
    if (!bus.registerVirtualObject(ObjectPath, &portal) || !bus.registerService(ServiceName)) {
        std::fprintf(stderr, "portal: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
