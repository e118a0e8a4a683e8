/*
 * Builds the exception and its user-readable text. Both constructors pass the lines to WException
 * and keep the reason as a plain integer, which displayInfo later turns into a message followed by
 * the recorded history.
 */
#include "WUnstableDocumentException.h"

WUnstableDocumentException::WUnstableDocumentException(Reason reason, const QStringList& history,
                                                       const QStringList& lines)
    : WException(lines), m_reason(reason), m_history(history)
{
}

// The number is stored unchecked; a value outside the enum, such as 7, is kept and gets the
// default text in displayInfo.
WUnstableDocumentException::WUnstableDocumentException(int reason, const QStringList& history,
                                                       const QStringList& lines)
    : WException(lines), m_reason(reason), m_history(history)
{
}

QString WUnstableDocumentException::displayInfo() const
{
    QString text;
    switch (m_reason) {
    case InconsistentMergeTrees:
        text = QStringLiteral("The source and destination merge trees contained inconsistent node "
                              "linkages. It is unsafe to proceed with this document as undefined "
                              "behaviour may result.");
        break;
    case FormattingMismatch:
        text = QStringLiteral("The document's formatting layer does not match the underlying "
                              "document structure. It is unsafe to proceed with this document as "
                              "undefined behaviour may result.");
        break;
    default:
        text = QStringLiteral("The document became unstable, but no error was recorded as to why. "
                              "Sorry.");
        break;
    }
    text += QStringLiteral("\n\n");
    // The heading appears only with a history: entries "a" and "b" give the heading, then each on
    // its own line, while an empty history leaves the text ending in the blank line.
    if (!m_history.isEmpty()) {
        text += QStringLiteral("Symbolisation History:\n");
        for (const QString& entry : m_history)
            text += entry + QLatin1Char('\n');
    }
    return text;
}
