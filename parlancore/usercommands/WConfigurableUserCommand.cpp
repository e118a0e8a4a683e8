/*
 * Shows a command's settings in a property browser and carries edits back to the command.
 * createPropertyBrowser builds the browser, setupBrowser gives it a manager, editors and a root
 * group, and addNewManager lets the subclass add its properties. From then on each change runs
 * through updateProperty to the subclass's propertyUpdated and then to dataChanged. The two
 * selection flags are saved, loaded and copied along with the base class data.
 */
#include "WConfigurableUserCommand.h"

#include "QtGroupBoxPropertyBrowser.h"
#include "QtVariantEditorFactory.h"
#include "QtVariantProperty.h"
#include "QtVariantPropertyManager.h"
#include "WColorPickerFactory.h"
#include "WXmlSerializer.h"

namespace nsUserCommand {

WConfigurableUserCommand::WConfigurableUserCommand(QObject* parent)
    : WDrawableUserCommand(parent)
{
}

WConfigurableUserCommand::~WConfigurableUserCommand() = default;

bool WConfigurableUserCommand::isValid() const
{
    // A command without settings skips this test, as there is nothing the user could open.
    if (m_forceUserSelection && !m_userSelected && hasProperties())
        return false;
    return checkProperties();
}

QtAbstractPropertyBrowser* WConfigurableUserCommand::createPropertyBrowser(QWidget* parent)
{
    m_userSelected = true;
    if (!hasProperties())
        return nullptr;
    auto* browser = new QtGroupBoxPropertyBrowser(parent);
    setupBrowser(browser);
    browser->adjustSize();
    return browser;
}

void WConfigurableUserCommand::setupBrowser(QtAbstractPropertyBrowser* browser)
{
    // Manager and factories are children of the browser and go when it is deleted.
    auto* manager = new QtVariantPropertyManager(browser);
    auto* factory = new QtVariantEditorFactory(browser);
    // Colours are chosen with the picker that keeps its swatch when disabled.
    factory->setSubFactory(QMetaType::QColor, new WColorPickerFactory(browser));
    browser->setFactoryForManager(manager, factory);
    m_rootProperty = manager->addProperty(QtVariantPropertyManager::groupTypeId(), shortlistDisplayName());
    browser->addProperty(m_rootProperty);
    addNewManager(manager);
}

void WConfigurableUserCommand::addNewManager(QtAbstractPropertyManager* manager)
{
    if (!manager || !m_rootProperty)
        return;
    // The properties are added before the signal is connected, so giving them their first values
    // does not count as an edit and sends no dataChanged.
    addProperties(manager, m_rootProperty);
    connect(manager, &QtAbstractPropertyManager::propertyChanged, this, &WConfigurableUserCommand::updateProperty);
}

void WConfigurableUserCommand::updateProperty(QtProperty* pProperty)
{
    propertyUpdated(pProperty);
    emit dataChanged();
}

void WConfigurableUserCommand::saveData(WXmlSerializer& s) const
{
    WDrawableUserCommand::saveData(s);
    s.addDataItem(QStringLiteral("userSelected"), m_userSelected);
    s.addDataItem(QStringLiteral("forceUserSelection"), m_forceUserSelection);
}

bool WConfigurableUserCommand::loadData(WXmlSerializer& s)
{
    bool ok = WDrawableUserCommand::loadData(s);
    // The locals start with the present values, and a field is written only when its item was
    // found. A missing item keeps the old flag but makes the result false.
    bool selected = m_userSelected;
    bool forced = m_forceUserSelection;
    const bool gotSelected = s.loadDataItem(QStringLiteral("userSelected"), selected);
    const bool gotForced = s.loadDataItem(QStringLiteral("forceUserSelection"), forced);
    if (gotSelected)
        m_userSelected = selected;
    if (gotForced)
        m_forceUserSelection = forced;
    return ok && gotSelected && gotForced;
}

void WConfigurableUserCommand::copyContents(const WDrawable* source)
{
    WDrawableUserCommand::copyContents(source);
    // A source of another kind gives only what the base class copies; the flags here stay as they
    // are.
    if (auto* other = qobject_cast<const WConfigurableUserCommand*>(source)) {
        m_forceUserSelection = other->m_forceUserSelection;
        m_userSelected = other->m_userSelected;
    }
}

} // namespace nsUserCommand

#include "moc_WConfigurableUserCommand.cpp"
