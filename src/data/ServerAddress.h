#pragma once
#include <QString>

// Where a shop database lives on a PostgreSQL server, written as a connection text
// "postgresql://user[:password]@host[:port]/dbname" (user, password and name may be
// percent-encoded). Anything else names a SQLite file.
struct ServerAddress {
    QString user;
    QString password;
    QString host;
    int port = 5432;
    QString database;

    // True when the text is meant as a server's connection text (it starts with "postgresql://"
    // or "postgres://"), whether or not the rest of it is right.
    static bool isServerText(const QString& text);
    // Reads a connection text; on a malformed one returns false and the message to show.
    static bool parse(const QString& text, ServerAddress* address, QString* error);

    // What stands in a shown text for a password.
    static QString mask();
    // The text as written with the password (if any) replaced by the mask: what a field or a
    // message may show of a connection text, malformed or not. Other texts come back as they are.
    static QString masked(const QString& text);

    // The connection text without the password, for messages and titles.
    QString display() const;
    // The whole connection text again (password included), percent-encoded where needed.
    QString text() const;
};
