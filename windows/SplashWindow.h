// The splash window "Chargement..." shown while the data loads.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

namespace pivro {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();
    // Shows the window and paints it at once, before any event loop runs. While the window
    // system has not yet put it on the screen (a window manager can take a good many
    // milliseconds), runs the steps of meanwhile that it has time for (WaitUntilExposed).
    void ShowAndPaint(const std::vector<std::function<void()>>& meanwhile = {});

    // "Chargement..."'s font, as painting the window uses it.
    QFont PaintedCaptionFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool painted_ = false;
};

} // namespace pivro
