#pragma once
#include "QtAbstractPropertyBrowser.h"

class QVBoxLayout;

// Shows each top-level property as a group box holding a row (name and
// editor) for each of its sub-properties.
class QtGroupBoxPropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT
public:
    explicit QtGroupBoxPropertyBrowser(QWidget* parent = nullptr);
    ~QtGroupBoxPropertyBrowser() override;

protected:
    void rebuild() override;

private:
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};
