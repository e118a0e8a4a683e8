/*
 * Carries what is needed to start one custom interface and shows its caption and picture. The data
 * come either as separate strings or from a description, which setInterfaceInfo() copies into the
 * button while keeping the pointer.
 */
#include "WInterfaceButton.h"

#include "WCustomInterfaceInfo.h"

WInterfaceButton::WInterfaceButton(QWidget* parent) : WToolButton(parent)
{
    setTextWrap(true);
}

WInterfaceButton::WInterfaceButton(int displayMode, const QString& name, const QString& imageFile,
                                   const QString& xmlFile, QWidget* parent)
    : WToolButton(displayMode, name, imageFile, parent), m_xmlFile(xmlFile)
{
    setTextWrap(true);
}

WInterfaceButton::WInterfaceButton(int displayMode, WCustomInterfaceInfo* info, QWidget* parent)
    : WToolButton(displayMode, QString(), QString(), parent)
{
    setTextWrap(true);
    setInterfaceInfo(info);
}

WInterfaceButton::~WInterfaceButton()
{
    setImage(QString());
}

void WInterfaceButton::setInterfaceInfo(WCustomInterfaceInfo* info)
{
    // Everything is emptied first, so a null description leaves no file, caption or picture of the
    // previous one.
    m_info = info;
    m_xmlFile.clear();
    setName(QString());
    setImage(QString());
    if (!info)
        return;
    m_xmlFile = info->XMLFile();
    setName(info->buttonName());
    setImage(info->imageFile());
}

bool WInterfaceButton::isValid() const
{
    return !m_xmlFile.isEmpty() && (!name().isEmpty() || !imageFile().isEmpty());
}

QString WInterfaceButton::toString() const
{
    if (!isValid())
        return QStringLiteral("INVALID");
    // The description is read at each call, so it must still exist then. File "a.xml", caption
    // "Chat", picture "c.png" and no description give "a.xmlChatc.pngdoc_0switch_0".
    const bool doc = m_info && m_info->documentSettingsData();
    const bool sw = m_info && m_info->switchSettingsData();
    return m_xmlFile + name() + imageFile() + (doc ? QStringLiteral("doc_1") : QStringLiteral("doc_0"))
           + (sw ? QStringLiteral("switch_1") : QStringLiteral("switch_0"));
}

// The meta-object code of this class, compiled with it.
#include "moc_WInterfaceButton.cpp"
