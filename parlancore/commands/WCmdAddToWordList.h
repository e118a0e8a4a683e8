#pragma once
#include "WSubdocumentUndoCommand.h"

#include <QString>
#include <QUuid>
#include <memory>

class WCmlSymbol;
class WSubdocument;

namespace nsCmdSubdocument {

// Gives a word a symbol in the wordlist (a cell that sends text with its
// symbol). Undo takes out the very entry redo added, by its identifier.
class WCmdAddToWordList : public WSubdocumentUndoCommand
{
public:
    WCmdAddToWordList(WSubdocument* subdocument, const QString& word, const WCmlSymbol& symbol,
                      QUndoCommand* parent = nullptr);
    ~WCmdAddToWordList() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdAddToWordList"); }

    // The entry the last redo added (null when none was added).
    QUuid entry() const { return m_entry; }

private:
    QUuid m_subdocument;
    QString m_word;
    std::unique_ptr<WCmlSymbol> m_symbol;
    QUuid m_entry;
};

} // namespace nsCmdSubdocument
