// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

// A label that reports clicks (the hall window's close label).
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    std::function<void()> OnClick;
    // What a click with the left button does.
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A raised or lowered 3-D line decoration: a box, or a line along the left side.
class TBevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool LeftLine READ LeftLine WRITE SetLeftLine)
public:
    explicit TBevel(QWidget* parent = nullptr);

    bool LeftLine() const { return FLeftLine; }
    void SetLeftLine(bool leftLine);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FLeftLine = false;
};
