// High's ui header, in high's folder of the build.
#include <high_autogen/include/ui_HighForm.h>

int lowGeneratedInclude()
{
    return sizeof(Ui::HighForm);
}
