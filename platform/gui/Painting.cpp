#include "platform/gui/Painting.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintDevice>
#include <QPointer>
#include <QWidget>
#include <cstdio>

namespace pivro {

const char* const kNoPictureMessage =
    "pivro : mémoire insuffisante pour dessiner une fenêtre ; elle reste vide tant qu'il en manque.";

namespace {

class PaintWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        if (HasPaintablePicture(*static_cast<QWidget*>(watched))) return false;
        if (!told_) {
            told_ = true;
            std::fprintf(stderr, "%s\n", kNoPictureMessage);
        }
        return true;  // not painted: there is nothing to paint into
    }

private:
    bool told_ = false;
};

QPointer<PaintWatcher> watcher;

} // namespace

bool HasPaintablePicture(const QWidget& widget) {
    const QWidget* window = widget.window();
    // A window not yet made has no picture yet; its paints (into a picture of their own, for
    // a grab) are not the window system's.
    QBackingStore* store = window ? window->backingStore() : nullptr;
    if (!store) return true;
    QPaintDevice* device = store->paintDevice();
    return device && device->paintEngine();
}

void SkipPaintsWithoutPicture() {
    if (watcher || !QCoreApplication::instance()) return;
    watcher = new PaintWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

} // namespace pivro
