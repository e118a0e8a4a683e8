#pragma once
#include "WAbstractSendTextCommand.h"

class QMimeData;
class WCmlAltList;

namespace nsUserCommand {

class WSendCellContentsCommand : public WAbstractSendTextCommand
{
    Q_OBJECT
public:
    explicit WSendCellContentsCommand(QObject* parent = nullptr);
    ~WSendCellContentsCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

    // A copied cell of one or two words keeps the meaning chosen in the
    // cell when the document looks at the pasted word again: the readings
    // of the copy's first word that share the part of speech of its
    // preferred reading come first. The copy is the document's own
    // clipboard form; false when it was left as it was.
    static bool checkPartsOfSpeech(QMimeData& data);
    // The same for one list of readings: each must hold a single word; the
    // preferred mark stays on the reading that holds the preferred word.
    // False when the order was kept.
    static bool checkAltListOrder(WCmlAltList& list);

protected:
    void sendContent(WCellActionTarget& target) override;
};

} // namespace nsUserCommand
