#pragma once
#include <QString>

class QSqlDatabase;

// Where the service's MariaDB or MySQL server is, in the one text the
// back-ends take as their host: a host name or address ("db.example.org"),
// with a port after a colon ("127.0.0.1:3307"), or the path of the server's
// socket ("/run/mysqld/mysqld.sock"). Passwords are never written in the
// settings of a program: they come from a file only its owner may read, or
// from the environment.
class WSqlConnectionSettings
{
public:
    // Sets the host, port or socket of a connection from such a text, and
    // the user, password and database name.
    static void configure(QSqlDatabase& database, const QString& host, const QString& user,
                          const QString& password, const QString& databaseName);

    // The password in the file (its first line, without the line end). The
    // file must belong to the user running the program and be readable by
    // nobody else (mode 0600 or 0400); otherwise error says why and the
    // result is empty.
    static QString readPasswordFile(const QString& path, QString* error);
    // The password from the environment variable, else from the file the
    // variable NAME_FILE names (read as above); empty when neither is set.
    static QString passwordFromEnvironment(const char* name, QString* error);
};
