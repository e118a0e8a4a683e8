#pragma once
#include <QByteArray>
#include <QString>

#include <memory>

// Free functions of the library's runtime.

// The word without the punctuation around it: leading punctuation (but not
// an inverted question mark) and trailing punctuation are removed; a word
// that would vanish entirely is returned unchanged.
QString stripPunctuation(const QString& word);

// Ends every running process of this user whose executable file name equals
// name, ignoring case (a name ending in ".exe" also matches the same name
// without it, as programs carry no such suffix here). Returns the number of
// processes ended, or -1 when the process list cannot be read. Processes of
// other users and this process itself are never touched.
int killProcessesByName(const QString& name);

// The MD5 digest of data as 32 lower-case hexadecimal digits.
QString md5HexDigest(const QByteArray& data);

// Lets go of what `held` holds at the next turn of the application's event
// loop, after the event being answered: for large things nothing waits for
// (a long paragraph's copy, a whole document's comparison tables), whose
// deletion would otherwise come inside a key. Off the application's thread,
// without an application or while it closes, it goes at once; a turn that
// never comes (the program ends first) still frees it, with the posted call.
void releaseAtNextTurn(std::shared_ptr<const void> held);
