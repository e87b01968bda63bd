#include "app/GameMain.h"

int main()
{
    return runGame();
}
