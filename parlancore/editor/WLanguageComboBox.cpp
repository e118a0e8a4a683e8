/*
 * Fills a combo box with languages and reports the chosen one as a WCml::Language. Each entry
 * carries the enum number under Qt::UserRole, used for selecting, and the untranslated name under
 * the next role, which langId returns for a displayed text.
 */
#include "WLanguageComboBox.h"

WLanguageComboBox::WLanguageComboBox(QWidget* parent, Options options) : QComboBox(parent)
{
    buildContents(options);
    // Connected after the first fill, so filling the box during construction does not emit
    // languageChanged.
    connect(this, &QComboBox::currentIndexChanged, this, &WLanguageComboBox::slotCurrentIndexChanged);
}

WLanguageComboBox::~WLanguageComboBox() = default;

void WLanguageComboBox::setOptions(Options options)
{
    // The connection is live here: clearing and refilling emits languageChanged, and the earlier
    // selection is not restored.
    buildContents(options);
}

void WLanguageComboBox::buildContents(Options options)
{
    clear();
    for (int n = 0; n <= 22; ++n) {
        if (n == WCml::ALL && !(options & IncludeAll))
            continue;
        if (n == WCml::UNKNOWN && !(options & IncludeUnknown))
            continue;
        const auto language = WCml::Language(n);
        QString text = WCml::translatedLanguageString(language);
        // Changes the displayed text alone; the name stored below keeps its underscores.
        text.replace(QLatin1Char('_'), QLatin1Char(' '));
        addItem(text, n);
        setItemData(count() - 1, WCml::languageString(language), Qt::UserRole + 1);
    }
    if (options & IncludeDisabled) {
        addItem(WCml::languageString(WCml::DISABLED), int(WCml::DISABLED));
        setItemData(count() - 1, WCml::languageString(WCml::DISABLED), Qt::UserRole + 1);
    }
}

WCml::Language WLanguageComboBox::selectedLanguage() const
{
    return WCml::Language(currentData(Qt::UserRole).toInt());
}

void WLanguageComboBox::setSelectedLanguage(WCml::Language language)
{
    // A language the options left out is not found, and the selection stays as it was.
    const int index = findData(int(language), Qt::UserRole);
    if (index >= 0)
        setCurrentIndex(index);
}

QString WLanguageComboBox::langId(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return itemData(i, Qt::UserRole + 1).toString();
    return QStringLiteral("UNKNOWN");
}

void WLanguageComboBox::slotCurrentIndexChanged(int)
{
    emit languageChanged(selectedLanguage());
}

#include "moc_WLanguageComboBox.cpp"
