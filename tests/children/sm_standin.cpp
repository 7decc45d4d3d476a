// Stands in for ShopFactory SalesManager ("sm.exe"): runs until it is asked
// to close, then writes "closed" into sm-closed.txt in its working folder and
// ends, as a program that saves its work would. Gives up after two minutes.

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace {

volatile std::sig_atomic_t closeAsked = 0;

void askToClose(int)
{
    closeAsked = 1;
}

} // namespace

int main()
{
    std::signal(SIGTERM, askToClose);
    for (int wait = 0; wait < 2400 && !closeAsked; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!closeAsked)
        return 1;
    std::ofstream("sm-closed.txt") << "closed\n";
    return 0;
}
