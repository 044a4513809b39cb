// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformcheck.h"
#include "trainerprogram.h"

int main(int, char *argv[])
{
    if (!trainerCanStart())
        return 1;
    TrainerProgram program(argv);
    program.prepareAfterTheFirstFrame();
    return program.run();
}
