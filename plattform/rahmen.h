// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

class QWidget;

// How much larger than its inside a shown top-level window is, by the frame the desktop puts
// around it (title bar and borders), as the window system itself reports its outer size.
QSize rahmengroesse(const QWidget *fenster);
