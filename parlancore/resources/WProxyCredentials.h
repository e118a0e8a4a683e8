#pragma once
#include <QString>

// The proxy password, kept out of the settings file: it lives in a file of
// its own in the user's data folder, readable and writable by the user only
// (mode 0600). A file that others may read is not trusted and not read.
class WProxyCredentials
{
public:
    // The file: "proxy-password" in the given folder, or, when empty, in the
    // user's application data folder.
    static QString passwordFile(const QString& folder = QString());
    // Writes the password (an empty one removes the file); false when the
    // file cannot be written with the user-only mode.
    static bool writePassword(const QString& password, const QString& folder = QString());
    // The stored password; empty when there is none or the file is open to
    // others.
    static QString readPassword(const QString& folder = QString());

private:
    WProxyCredentials() = delete;
};
