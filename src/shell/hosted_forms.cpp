/*
 * Hands every caller the same table, created on first use.
 */
#include "shell/hosted_forms.h"

HostedFormSteps& HostedForms()
{
    static HostedFormSteps steps;
    return steps;
}
