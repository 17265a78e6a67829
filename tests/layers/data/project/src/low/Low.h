#pragma once

#include <QString>

// The lower layer's one function.
QString lowName();
