#include "PaintBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), FCanvas(&FSurface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    FCanvas.OnFirstChange = [this] {
        if (FFlushPending)
            return;
        FFlushPending = true;
        QMetaObject::invokeMethod(this, &TPaintBox::Flush, Qt::QueuedConnection);
    };
}

TCanvas& TPaintBox::Canvas()
{
    EnsureSurface();
    FCanvas.SetPalette(palette());
    return FCanvas;
}

const QImage& TPaintBox::Surface()
{
    EnsureSurface();
    return FSurface;
}

void TPaintBox::EnsureSurface()
{
    if (FSurface.size() == size() || FInPaint)
        return;
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(ColorToQColor(FBackground, palette()));
    if (!FSurface.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, FSurface);
    }
    FSurface = std::move(resized);
    FCanvas.SetImage(&FSurface);
    FCanvas.SetPalette(palette());
    FInPaint = true;
    Paint();
    FInPaint = false;
    update();
}

void TPaintBox::Flush()
{
    FFlushPending = false;
    const std::vector<QRect> changed = FCanvas.TakeChanged();
    if (changed.empty())
        return;
    // Many small rectangles cost more to merge than to repaint as one.
    constexpr std::size_t MaxRects = 64;
    if (changed.size() > MaxRects) {
        QRect bounds;
        for (const QRect& rect : changed)
            bounds |= rect;
        update(bounds);
        return;
    }
    QRegion region;
    for (const QRect& rect : changed)
        region += rect;
    update(region);
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    EnsureSurface();
    QPainter painter(this);
    // Without SmoothPixmapTransform a high-density screen scales each image
    // pixel up to a sharp block, at a fractional ratio too.
    painter.drawImage(event->rect(), FSurface, event->rect());
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EnsureSurface();
}
