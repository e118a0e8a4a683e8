/*
 * Declares the send-graphic command, which adds an alignment to WAbstractSendGraphicCommand along
 * with the overrides that edit, compare, copy and store it.
 */
#pragma once
#include "WAbstractSendGraphicCommand.h"

namespace nsUserCommand {

class WSendGraphicToParagraphCommand : public WAbstractSendGraphicCommand
{
    Q_OBJECT
public:
    explicit WSendGraphicToParagraphCommand(QObject* parent = nullptr);
    ~WSendGraphicToParagraphCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment) { m_alignment = alignment; }
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

protected:
    void sendGraphic(WCellActionTarget& target, QObject* cell) override;
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    // Index into the editor's Left, Centre, Right list, so the default 1 means Centre.
    int m_alignment = 1;
    // Set by addProperties() and compared in propertyUpdated() to recognise edits to the
    // alignment; null before that.
    QtProperty* m_alignmentProperty = nullptr;
};

} // namespace nsUserCommand
