/*
 * Each set keeps a list of entries, one per after or every call, each with its action, its
 * interval and the engine timer that runs it. A fired one-shot entry is erased. cancelAll and the
 * destructor remove the engine timers, and hold turns each running timer into the time it had
 * left, which resume starts again. A child set registers with its parent at construction and takes
 * over its held state. hold, resume and cancelAll pass down to the children, and parent and
 * children unlink each other when either is destroyed.
 */
#include "engine/PendingTimers.h"

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "platform/Clock.h"

#include <utility>

PendingTimers::PendingTimers(Engine& engine)
    : engine(&engine)
{
}

PendingTimers::PendingTimers(PendingTimers& parent)
    : engine(parent.engine)
    , parent(&parent)
    , held(parent.held)
{
    parent.children.push_back(this);
}

PendingTimers::~PendingTimers()
{
    for (Entry& entry : entries)
        stop(entry);
    for (PendingTimers* child : children)
        child->parent = nullptr;
    if (parent)
        parent->children.remove(this);
}

void PendingTimers::after(std::uint32_t milliseconds, std::function<void()> action)
{
    add(milliseconds, false, std::move(action));
}

void PendingTimers::every(std::uint32_t milliseconds, std::function<void()> action)
{
    add(milliseconds, true, std::move(action));
}

void PendingTimers::add(std::uint32_t milliseconds, bool repeat, std::function<void()> action)
{
    // List iterators stay valid while other entries come and go, so a timer's lambda can hold one;
    // the action is shared so fire can keep it alive after erasing the entry.
    const auto entry = entries.insert(entries.end(),
        Entry{milliseconds, repeat, std::make_shared<std::function<void()>>(std::move(action))});
    if (held)
        entry->left = milliseconds;
    else
        start(entry, milliseconds);
}

// A repeating timer resumed with less than its interval left keeps its
// interval from its next firing on.
void PendingTimers::start(Entries::iterator entry, std::uint32_t delay)
{
    // For example, a repeating 100 ms entry resumed with 30 left gets a 100 ms repeating timer,
    // which is then moved by 30 - 100 = -70 ms.
    entry->timer = engine->addTimer(entry->repeat ? entry->interval : delay, entry->repeat,
        [this, entry] { fire(entry); });
    if (entry->repeat && delay != entry->interval)
        entry->timer->delay(static_cast<float>(delay) - static_cast<float>(entry->interval));
}

// A fired one-shot timer leaves the set before its action runs: the engine
// deletes it after the poll, and the action may delete the set's owner.
void PendingTimers::fire(Entries::iterator entry)
{
    // This copy keeps the function alive after the erase destroys the entry's own pointer.
    const std::shared_ptr<std::function<void()>> action = entry->action;
    if (!entry->repeat)
        entries.erase(entry);
    (*action)();
}

void PendingTimers::stop(Entry& entry)
{
    if (entry.timer)
        engine->removeTimer(entry.timer);
    entry.timer = nullptr;
}

void PendingTimers::cancelAll()
{
    for (Entry& entry : entries)
        stop(entry);
    entries.clear();
    // The children's timers are cancelled too, but the children stay linked.
    for (PendingTimers* child : children)
        child->cancelAll();
}

void PendingTimers::hold()
{
    if (held)
        return;
    held = true;
    const std::uint32_t now = platform::Clock::tickCount();
    for (Entry& entry : entries) {
        if (!entry.timer)
            continue;
        const std::uint32_t due = entry.timer->getDue();
        // For example, due 1500 at now 1200 leaves 300; a timer already past due keeps 0, so it
        // fires as soon as it is resumed.
        entry.left = due > now ? due - now : 0;
        stop(entry);
    }
    for (PendingTimers* child : children)
        child->hold();
}

void PendingTimers::resume()
{
    if (!held)
        return;
    held = false;
    // Every entry is started with its left time, whether hold stopped it or it was added while
    // held.
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
        start(entry, entry->left);
    for (PendingTimers* child : children)
        child->resume();
}
