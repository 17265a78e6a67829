// Headers named by macros: a reader of include lines sees no path here.
#define LOW_WIDGET_HEADER <QtWidgets/QWidget>
#define LOW_HIGH_HEADER "../high/High.h"

#include LOW_WIDGET_HEADER
#include LOW_HIGH_HEADER

int lowMacroIncludes()
{
    return sizeof(QWidget) + sizeof(High);
}
