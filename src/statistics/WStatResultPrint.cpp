// The printing of the statistics.
#include "statistics/WStatResult.h"

void WStatResult::FilePrint_Action()
{
}
