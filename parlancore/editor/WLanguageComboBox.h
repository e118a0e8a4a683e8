#pragma once
#include "WCml.h"

#include <QComboBox>

// A chooser of symbolisation languages. Each item carries the language's
// number (user role) and its identifier text such as "English_UK" (the
// role after it). "ALL", "UNKNOWN" and "DISABLED" are listed only when asked
// for; Turkish and the Nynorsk norm never are.
class WLanguageComboBox : public QComboBox
{
    Q_OBJECT
public:
    enum Option { IncludeAll = 1, IncludeUnknown = 2, IncludeDisabled = 4 };
    Q_DECLARE_FLAGS(Options, Option)

    explicit WLanguageComboBox(QWidget* parent = nullptr, Options options = Options());
    ~WLanguageComboBox() override;

    void setOptions(Options options);
    WCml::Language selectedLanguage() const;
    // Nothing changes when the language is not listed.
    void setSelectedLanguage(WCml::Language language);
    // The identifier text of the item showing exactly that text; "UNKNOWN"
    // when no item does.
    QString langId(const QString& text) const;

signals:
    void languageChanged(WCml::Language language);

public slots:
    void slotCurrentIndexChanged(int index);

private:
    void buildContents(Options options);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WLanguageComboBox::Options)
