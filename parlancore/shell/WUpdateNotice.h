#pragma once
#include <QString>

class QLabel;
class QWidget;

// What the two update dialogs share: the "/updates" setting that says
// whether they open by themselves, and the form's fixed parts.
class WUpdateNotice
{
public:
    // The stored text of "showUpdateDlg": "", "true" or "false".
    static QString showSetting();
    // Writes "true" or "false" into the per-user settings.
    static void setShowSetting(bool show);
    // The dialogs open by themselves while the setting is "" or "true".
    static bool showsUnasked() { return showSetting().isEmpty() || showSetting() == QLatin1String("true"); }
    // "%APPNAME%" replaced by the program's name.
    static QString withApplicationName(QString text);
    // The bold "Version:" caption.
    static QLabel* versionCaption(QWidget* parent);

private:
    WUpdateNotice() = delete;
};
