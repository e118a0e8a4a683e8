/*
 * Keeps the first nine parameters of a message; further ones are dropped.
 */
#include "WBridgeMessage.h"

WBridgeMessage::WBridgeMessage(const QString& message, const QStringList& parameters)
    : m_message(message), m_parameters(parameters.mid(0, 9))
{
}
