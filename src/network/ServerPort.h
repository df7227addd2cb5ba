#pragma once

#include <QtGlobal>

// The scanner's command port from the registry slot `serverPort`; 0, which no connect reaches, when
// the slot holds no usable port, so a bad value fails like a refused port instead of reaching another.
quint16 serverPort();
