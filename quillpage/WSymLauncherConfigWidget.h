#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class WCustomInterfaceInfo;
class WInterfaceButton;
class WSymLauncher;
class WToolButton;

// The page on which a teacher sets up the launcher's customised
// interfaces: the launcher itself as a small, inert preview whose user
// buttons can be selected, and the controls that add, change, remove and
// reorder buttons and put a shortcut for one on the desktop.
class WSymLauncherConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WSymLauncherConfigWidget(QWidget* parent = nullptr);
    ~WSymLauncherConfigWidget() override;

    void setLauncherWidget(QWidget* launcher);
    void removeLauncherWidget();
    WSymLauncher* launcher() const;
    void setupConfigurator();
    void connectCustomInterfaceHandler();
    void disconnectCustomInterfaceHandler();
    // True for adding, false for editing; rewires the add button.
    bool addOrEditMode();
    static int checkableTotal(const QList<QPointer<WToolButton>>& buttons);
    static void setCurrentDocumentSettings(WCustomInterfaceInfo& info);
    static void setCurrentSwitchSettings(WCustomInterfaceInfo& info);
    static void setPreviousDocumentSettings(const WCustomInterfaceInfo& from, WCustomInterfaceInfo& to);
    static void setPreviousSwitchSettings(WCustomInterfaceInfo& to, const WCustomInterfaceInfo& from);
    // The saved interfaces offered, from this folder (default: the
    // launcher's template folder).
    void setTemplateFolder(const QString& folder);
    // Where desktop shortcuts go (default: the shared desktop folder).
    void setDesktopFolder(const QString& folder) { m_desktopFolder = folder; }
    QString chosenTemplate() const { return m_template; }
    static QString noInterfaceChoice();

public slots:
    void openImageFileDialog();
    void openEnvironmentFileDialog();
    void addCustomInterface();
    void editCustomInterface();
    void removeCustomInterface();
    void swapCustomInterface();
    void unselectAllCustomInterface();
    void templateChanged(const QString& szText);
    void customInterfaceHandler();
    void desktopLinkCustomInterface();
    void handleDocCheckBox(bool bChecked);
    void handleSwitchCheckBox(bool bChecked);
    void handlePrevDocCheckBox(bool bChecked);
    void handlePrevSwitchCheckBox(bool bChecked);

protected:
    void showEvent(QShowEvent* event) override;
    // Messages and questions; tests answer them.
    virtual void inform(const QString& title, const QString& text, bool warning = false);
    virtual bool confirm(const QString& title, const QString& text);
    virtual QString chooseFile(const QString& title, const QString& folder, const QString& filter);

private:
    void setupForm();
    void fillTemplates();
    QList<QPointer<WInterfaceButton>> userButtons() const;
    QList<QPointer<WToolButton>> userToolButtons() const;
    void setEditingEnabled(bool on);
    bool checkFields();
    WCustomInterfaceInfo descriptionFromFields() const;
    void applyList(const QList<WCustomInterfaceInfo>& list);

    QString m_template;
    QPointer<QWidget> m_launcher;
    QVBoxLayout* m_previewLayout = nullptr;
    QString m_templateFolder;
    QString m_desktopFolder;

public:
    // The form.
    QFrame* mainFrame = nullptr;
    QComboBox* XMLComboBox = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* imageEdit = nullptr;
    QPushButton* imgFileButton = nullptr;
    QLineEdit* envEdit = nullptr;
    QPushButton* envFileButton = nullptr;
    QCheckBox* docOptionCheckBox = nullptr;
    QCheckBox* switchOptionCheckBox = nullptr;
    QCheckBox* prevDocCheckBox = nullptr;
    QCheckBox* prevSwitchCheckBox = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* swapButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* desktopButton = nullptr;
};
