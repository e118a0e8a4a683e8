#pragma once
#include "PellixGuiApp.h"
#include "WAbstractLauncherWidget.h"
#include "WCustomInterfaceInfo.h"
#include "WInterfaceInfo.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

class QGridLayout;
class QLabel;
class QSpacerItem;
class WInterfaceButton;
class WSelectionBar;
class WToolButton;

// The word processor's start screen. Four fixed interface levels, the
// user's own document and environment interfaces, help, and up to ten
// customised interfaces set up by a teacher; a click is turned into the
// interface files the main window should run with and handed over through
// selectedOption. The same widget, scaled down and inert, is the preview
// of the launcher configuration page.
class WSymLauncher : public WAbstractLauncherWidget
{
    Q_OBJECT
public:
    static const int MAX_CUSTOM_INTERFACES = 10;

    explicit WSymLauncher(QWidget* parent = nullptr);
    ~WSymLauncher() override;

    void setCustomInterfaces(const QList<WCustomInterfaceInfo>& interfaces) override;
    QList<WCustomInterfaceInfo> customInterfaces() const override;
    QWidget* launcherConfigurationWidget(QWidget* parent) override;
    QSize sizeHint() const override;

    // The interface files that come with the program, when present.
    QString defaultEnvFilepath() const;
    QString defaultDocFilepath() const;
    // The user's own interfaces, else those that come with the program; an
    // argument for which no file exists is left as it was.
    void interfacePaths(QString& envPath, QString& docPath) const;

    void readXMLSettings();
    void addXMLSettings(const QList<WCustomInterfaceInfo>& interfaces);
    void removeXMLSettings();
    WCustomInterfaceInfo convertFrom(WInterfaceButton* button) const;
    // 32 hexadecimal digits that change whenever a customised button is
    // added, removed, reordered or changed.
    QString launcherKey() const;
    // Level bar, then teacher bar, then help bar.
    QList<QPointer<WInterfaceButton>> staticInterfaces() const;
    // Every button of the user bar, in bar order, shown or hidden.
    QList<QPointer<WInterfaceButton>> userInterfaceButtons() const;
    WSelectionBar* userSelectionBar() const { return m_userSelectionBar; }

    void updateUserSelectionBar();
    void setPreviewSizeMultiplier(double multiplier);
    double previewSizeMultiplier() const { return m_previewSizeMultiplier; }
    void setTextScaling(bool on);
    bool textScaling() const { return m_textScaling; }
    void saveLauncherGeometry();
    void disableAllSignals();
    void setMaxCol();

    // The interface file of the last chosen button.
    QString currentSelection() const { return m_currentSelection; }
    // The interface mode type set for the last handover (1 fixed interface,
    // 2 the user's document interface, 4 the user's environment interface);
    // 0 before any.
    int modeType() const { return m_modeType; }

    // The three interface folders, each ending in a separator. They come
    // from the program's well-known folders; a test or a tool may point the
    // launcher elsewhere.
    QString fallbackInterfaceDir() const { return m_fallbackDir; }
    QString templateInterfaceDir() const { return m_templateDir; }
    QString userInterfaceDir() const { return m_userDir; }
    void setInterfaceFolders(const QString& fallback, const QString& templates, const QString& user);
    static QString localUserExpertEnvInterfaceFilename();
    static QString localUserExpertDocInterfaceFilename();
    // The address opened by "Visit the web".
    static QString supportAddress();

signals:
    void selectedOption(PellixGuiApp::ApplicationMode iMode, const QString& szDocFilepath,
                        const QString& szEnvFilepath, bool bInterface = true,
                        const WInterfaceInfo* pInterfaceInfo = nullptr);

public slots:
    void launcherOptions();
    void userOptions();

protected:
    void configureDummy();
    void configureStaticOptions();
    void configureUserOptions();

private:
    void setupForm();
    WInterfaceButton* makeStaticButton(const QString& picture, const QString& text, const QString& tip);
    void resolveFixedChoice();
    void resolveCustomChoice(WInterfaceButton* button);
    void setModeType(int type);
    static QString withSeparator(const QString& path);

    QList<WCustomInterfaceInfo> m_customInterfaces;
    QString m_currentSelection;
    int m_modeType = 0;
    QString m_fallbackDir;
    QString m_templateDir;
    QString m_userDir;

    QPointer<WInterfaceButton> m_level1;
    QPointer<WInterfaceButton> m_level2;
    QPointer<WInterfaceButton> m_level3;
    QPointer<WInterfaceButton> m_level4;
    QPointer<WInterfaceButton> m_writeDocument;
    QPointer<WInterfaceButton> m_designEnvironment;
    QPointer<WInterfaceButton> m_visitWeb;
    QPointer<WInterfaceButton> m_pdfManual;

    int m_maxColumns = 5;
    QSize m_mainBarBase;
    QSize m_teacherBarBase;
    QSize m_helpBarBase;
    QSize m_userBarBase;
    QFont m_interfaceLabelFont;
    QFont m_simpleLabelFont;
    QFont m_intermediateLabelFont;
    QFont m_expertLabelFont;
    QFont m_supportLabelFont;
    bool m_textScaling = false;
    double m_previewSizeMultiplier = 1.0;
    WSelectionBar* m_dummyBar = nullptr;
    QList<WToolButton*> m_dummyButtons;

    // The form.
    QGridLayout* m_gridLayout = nullptr;
    QLabel* m_interfaceLabel = nullptr;
    QLabel* m_simpleLabel = nullptr;
    QLabel* m_intermediateLabel = nullptr;
    QLabel* m_expertLabel = nullptr;
    QLabel* m_supportLabel = nullptr;
    QSpacerItem* m_middleSpacer = nullptr;
    WSelectionBar* m_mainSelectionBar = nullptr;
    WSelectionBar* m_userSelectionBar = nullptr;
    WSelectionBar* m_teacherSelectionBar = nullptr;
    WSelectionBar* m_helpSelectionBar = nullptr;
};
