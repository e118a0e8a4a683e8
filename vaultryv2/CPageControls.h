#pragma once
#include <QString>

class QLineEdit;
class QPushButton;

// The controls the editor pages are made of, named so they can be found.
class CPageControls
{
public:
    // A button that Enter in a field never presses.
    static QPushButton* Button(const QString& caption, const char* name);
    static QLineEdit* Field(const char* name, bool readOnly);

private:
    CPageControls() = delete;
};
