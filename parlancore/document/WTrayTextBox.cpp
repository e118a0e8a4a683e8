/*
 * Registers the text box with the drawable factory, so that it can be made by name, and supplies
 * its defaults: a send command for a box without one, and the look written by writeHardDefaults.
 */
#include "WTrayTextBox.h"

#include "WCommandBox.h"
#include "WDrawableFactory.h"
#include "WDrawableUserCommand.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WXmlSettings.h"

namespace {
WDrawable* createWTrayTextBox(QObject* parent) { return new WTrayTextBox(parent); }
const bool registeredWTrayTextBox =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WTrayTextBox"), createWTrayTextBox);
} // namespace

WTrayTextBox::WTrayTextBox(QObject* parent) : WTrayCell(parent)
{
    Q_UNUSED(registeredWTrayTextBox)
    readDefaults();
}

WTrayTextBox::~WTrayTextBox() = default;

void WTrayTextBox::addDefaultCommands()
{
    WCommandBox* box = commandBox();
    // A send command already in the box is kept, neither replaced nor joined by a second.
    if (!box || box->sendCommand())
        return;
    QPointer<WDrawable> made = WDrawableFactory::instance().constructDrawable(
        QStringLiteral("nsUserCommand::WSendTextOnlyCommand"), nullptr);
    // The command was made without a parent, so one of an unexpected type must be deleted here. A
    // null result passes through the cast and the delete without effect.
    if (auto* send = qobject_cast<nsUserCommand::WDrawableUserCommand*>(made.data()))
        box->addCommand(send);
    else
        delete made.data();
}

void WTrayTextBox::writeHardDefaults()
{
    W_TRACER(WLogger::GUI)(WLogger::Warning,
                           "WTrayTextBox: writing hard defaults. Check defaults code if this is not first time run.");
    writeDefault("borderWidth", QStringLiteral("3"));
    writeDefault("lineThickness", QStringLiteral("2"));
    writeDefault("cornerRadius", QStringLiteral("5"));
    writeDefault("internalSpace", QStringLiteral("2"));
    // The border colour has alpha 0 and stays invisible; the line and both backgrounds are opaque.
    writeDefault("borderColor", WXmlSettings::colorToString(QColor(0, 0, 255, 0)));
    writeDefault("lineColor", WXmlSettings::colorToString(QColor(180, 0, 0, 255)));
    writeDefault("bgColor", WXmlSettings::colorToString(QColor(255, 255, 255, 255)));
    writeDefault("linkedBgColor", WXmlSettings::colorToString(QColor(200, 255, 200, 255)));
}

#include "moc_WTrayTextBox.cpp"
