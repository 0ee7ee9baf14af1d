// The floor of the start-up benchmark: a bare Qt Widgets window in a program that links
// Qt Widgets alone, started as the designer is, reporting its first paint on its output.
#include "../first_paint.h"

int main(int argc, char** argv)
{
    return bench::runBareWindow(argc, argv);
}
