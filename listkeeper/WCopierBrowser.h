#pragma once

#include "WAbstractWordlistBrowser.h"

// A right-hand pane from which entries are copied into the wordlist being
// edited: "< Copy" takes the selected entries, "< Copy All" every entry.
// Entries are not added, changed or removed here.
class WCopierBrowser : public WAbstractWordlistBrowser
{
    Q_OBJECT
public:
    explicit WCopierBrowser(QWidget* parent = nullptr);

    bool isClean() const { return !isModified(); }

public slots:
    void invokeUser1() override;
    void copyAllEntries();

protected:
    QString searchWindowTitle() const override;
};
