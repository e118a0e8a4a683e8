#pragma once
#include <QMetaType>
#include <QString>
#include <QStringList>

// A named message that one running program sends another through the
// bridge (for example "quit"), with up to nine string parameters.
class WBridgeMessage
{
public:
    WBridgeMessage() = default;
    explicit WBridgeMessage(const QString& message, const QStringList& parameters = QStringList());

    QString message() const { return m_message; }
    QStringList parameters() const { return m_parameters; }

private:
    QString m_message;
    QStringList m_parameters;
};

Q_DECLARE_METATYPE(WBridgeMessage)
