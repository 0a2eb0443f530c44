#include "data/ServerAddress.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

QString decoded(const QString& part) { return QUrl::fromPercentEncoding(part.toUtf8()); }

QString encoded(const QString& part) { return QString::fromUtf8(QUrl::toPercentEncoding(part)); }

}

bool ServerAddress::isServerText(const QString& text)
{
    const QString t = text.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString ServerAddress::mask() { return QStringLiteral("****"); }

QString ServerAddress::masked(const QString& text)
{
    if (!isServerText(text))
        return text;
    // Whatever lies between the user's ":" and the last "@" is the password, even where the rest
    // of the text is wrong; without an "@" a ":" may only be followed by a port.
    static const QRegularExpression withUser(QStringLiteral("^(\\s*postgres(?:ql)?://[^:@/]*):.*@"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression withoutUser(QStringLiteral("^(\\s*postgres(?:ql)?://[^:@/]*):(?!\\d*(?:/|$))[^/]*"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString shown = text;
    if (text.contains(QLatin1Char('@'))) {
        const auto m = withUser.match(text);
        if (m.hasMatch())
            shown.replace(0, m.capturedLength(), m.captured(1) + QLatin1Char(':') + mask() + QLatin1Char('@'));
        return shown;
    }
    const auto m = withoutUser.match(text);
    if (m.hasMatch())
        shown.replace(0, m.capturedLength(), m.captured(1) + QLatin1Char(':') + mask());
    return shown;
}

bool ServerAddress::parse(const QString& text, ServerAddress* address, QString* error)
{
    // user[:password]@host[:port]/dbname; the host may be a bracketed IPv6 address.
    static const QRegularExpression form(
        QStringLiteral(
            "^postgres(?:ql)?://([^:@/]+)(?::([^@/]*))?@(\\[[0-9A-Fa-f:.]+\\]|[^:/@\\[\\]]+)(?::(\\d{1,5}))?/([^/?#]+)$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch()) {
        if (error)
            *error = QStringLiteral("El texto de conexion no es valido: %1. Escribalo como "
                                    "postgresql://usuario[:clave]@servidor[:puerto]/basededatos")
                         .arg(masked(text.trimmed()).section(QLatin1Char('@'), -1));
        return false;
    }
    ServerAddress a;
    a.user = decoded(m.captured(1));
    a.password = decoded(m.captured(2));
    a.host = m.captured(3);
    if (a.host.startsWith(QLatin1Char('[')))
        a.host = a.host.mid(1, a.host.size() - 2);
    if (!m.captured(4).isEmpty())
        a.port = m.captured(4).toInt();
    a.database = decoded(m.captured(5));
    if (a.port < 1 || a.port > 65535) {
        if (error)
            *error = QStringLiteral("El puerto del servidor no es valido: %1").arg(m.captured(4));
        return false;
    }
    if (address)
        *address = a;
    return true;
}

QString ServerAddress::display() const
{
    const QString h = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    // One arg() call: a later one would take the "%40" of an encoded text for a place marker.
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(encoded(user), h, QString::number(port), encoded(database));
}

QString ServerAddress::text() const
{
    if (password.isEmpty())
        return display();
    const QString h = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return QStringLiteral("postgresql://%1:%2@%3:%4/%5")
        .arg(encoded(user), encoded(password), h, QString::number(port), encoded(database));
}
