// The main window. Its creation opens the session (Session: the lists, the settings file);
// "Commencer" plays a game, "Paramètres" opens the settings.
#pragma once

#include <QFont>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace pivro {

class GameWindow;
class HelpWindow;
class Notices;
class ResourceLookup;
class Session;
class SettingsDialog;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(const ResourceLookup& words, Notices& notices);
    ~MainWindow() override;

    // Its two pictures, as bare pixels (BarePicture): the ones banner.jpg and illustration.jpg
    // decode to, with nothing to decode before the first frame.
    static constexpr const char* kBannerPath = ":/images/banner.bgra";
    static constexpr QSize kBannerSize{445, 100};
    static constexpr const char* kIllustrationPath = ":/images/illustration.bgra";
    static constexpr QSize kIllustrationSize{444, 250};
    // The fonts its text is measured and drawn in, each as its controls hold it (resolved
    // against the toolkit's fonts), for the start-up to load ahead (LoadFont).
    static std::vector<QFont> Fonts();

    // Makes the windows it opens (settings dialog, game window, help window), hidden, unless
    // they exist: start-up does it after the main window's first frame, so that their fonts
    // and pictures do not delay it, and a button pressed before then does it first.
    void MakeOtherWindows();

public slots:
    void OpenSettings();
    void PlayGame();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each has its name as its object name, by which the tests find it (findChild).
    QLabel* Banner;
    QLabel* Illustration;
    QLabel* VersionLabel;
    QPushButton* SettingsButton;
    QPushButton* StartButton;

    std::unique_ptr<Session> session_;
    std::unique_ptr<SettingsDialog> settings_;
    std::unique_ptr<GameWindow> game_;
    std::unique_ptr<HelpWindow> help_;
};

} // namespace pivro
