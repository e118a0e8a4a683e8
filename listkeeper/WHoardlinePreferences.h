#pragma once

#include "WDialogBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

// "Preferences": the picture cache size, the question before abandoning
// edits, the message console, and where embedded pictures go for the older
// programs. OK changes the values in memory; "Save defaults" stores them.
class WHoardlinePreferences : public WDialogBase
{
    Q_OBJECT
public:
    explicit WHoardlinePreferences(QWidget* parent = nullptr);

public slots:
    void accept() override;
    void restoreDefaults();
    void saveDefaults();
    void cacheSliderChanged(int level);
    void refreshMyPicsTextboxes();

private:
    void loadControls();
    void applyControls();

    QCheckBox* m_sentry;
    QCheckBox* m_console;
    QSlider* m_cache;
    QLabel* m_cacheInfo;
    QRadioButton* m_myPics1;
    QRadioButton* m_myPics2;
    QRadioButton* m_picsA;
    QRadioButton* m_picsB;
    QLineEdit* m_myPics1Path;
    QLineEdit* m_myPics2Path;
    QLineEdit* m_legacyPath;
};
