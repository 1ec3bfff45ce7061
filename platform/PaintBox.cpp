// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PaintBox.h"

#include <QAbstractEventDispatcher>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

// The paint boxes with changes not yet shown. They are flushed together on the
// next turn of the event loop, which the dispatcher announces (aboutToBlock
// before it waits, awake when it runs without waiting), so a change posts no
// event of its own: posting one wakes the loop, a system call every time.
class TPaintBox::TFlushQueue : public QObject {
public:
    static TFlushQueue& Instance()
    {
        static TFlushQueue queue;
        return queue;
    }

    void Add(TPaintBox* box)
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (dispatcher && dispatcher != FDispatcher) {
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TFlushQueue::FlushAll);
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, &TFlushQueue::FlushAll);
            FDispatcher = dispatcher;
        }
        FBoxes.push_back(box);
    }

    void Remove(TPaintBox* box) { FBoxes.erase(std::remove(FBoxes.begin(), FBoxes.end(), box), FBoxes.end()); }

private:
    void FlushAll()
    {
        if (FBoxes.empty())
            return;
        std::vector<TPaintBox*> boxes;
        boxes.swap(FBoxes);
        for (TPaintBox* box : boxes) {
            box->FFlushPending = false;
            box->Flush();
        }
    }

    std::vector<TPaintBox*> FBoxes;
    QPointer<QAbstractEventDispatcher> FDispatcher;
};

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), FCanvas(&FSurface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    FCanvas.OnFirstChange = [this] {
        if (FFlushPending)
            return;
        FFlushPending = true;
        TFlushQueue::Instance().Add(this);
    };
}

TPaintBox::~TPaintBox()
{
    if (FFlushPending)
        TFlushQueue::Instance().Remove(this);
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
    FInPaint = true;
    Paint();
    FInPaint = false;
    update();
}

void TPaintBox::Flush()
{
    const std::vector<QRect> changed = FCanvas.TakeChanged();
    if (changed.empty())
        return;
    QRect bounds;
    qint64 area = 0;
    for (const QRect& rect : changed) {
        bounds |= rect;
        area += qint64{rect.width()} * rect.height();
    }
    // One rectangle is far cheaper to hand over than a region. It is used when
    // it repaints little beyond what changed (a move, a full repaint), and when
    // many small rectangles would cost more to merge than to repaint as one.
    constexpr std::size_t MaxRects = 64;
    if (changed.size() > MaxRects || qint64{bounds.width()} * bounds.height() <= 2 * area) {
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
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratioX = toDevice.m11();
    const qreal ratioY = toDevice.m22();
    if (toDevice.type() > QTransform::TxScale || (ratioX == std::floor(ratioX) && ratioY == std::floor(ratioY))) {
        // Without SmoothPixmapTransform a whole ratio scales each image pixel
        // up to a sharp block of n x n device pixels.
        painter.drawImage(event->rect(), FSurface, event->rect());
        return;
    }
    // At a fractional ratio (1.5: three device pixels for two image pixels)
    // Qt's nearest-pixel scaling rounds differently from version to version: an
    // edge row can show its neighbour. Here each device pixel shows the image
    // pixel under its centre, one of those it touches, never a blend, and no
    // image pixel is lost. The result is drawn one to one on the device pixels.
    const QRectF device = toDevice.mapRect(QRectF(event->rect()));
    const QRect pixels(QPoint(static_cast<int>(std::floor(device.left())), static_cast<int>(std::floor(device.top()))),
                       QPoint(static_cast<int>(std::ceil(device.right())) - 1,
                              static_cast<int>(std::ceil(device.bottom())) - 1));
    if (pixels.isEmpty())
        return;
    const auto imagePixel = [](int devicePixel, qreal offset, qreal ratio, int count) {
        return std::clamp(static_cast<int>(std::floor((devicePixel + 0.5 - offset) / ratio)), 0, count - 1);
    };
    std::vector<int> columns(static_cast<std::size_t>(pixels.width()));
    for (int x = 0; x < pixels.width(); ++x)
        columns[static_cast<std::size_t>(x)] = imagePixel(pixels.left() + x, toDevice.dx(), ratioX, FSurface.width());
    QImage scaled(pixels.size(), FSurface.format());
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(
            FSurface.constScanLine(imagePixel(pixels.top() + y, toDevice.dy(), ratioY, FSurface.height())));
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            to[x] = from[columns[static_cast<std::size_t>(x)]];
    }
    painter.setWorldTransform(toDevice.inverted());
    painter.drawImage(pixels.topLeft(), scaled);
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    EnsureSurface();
}
