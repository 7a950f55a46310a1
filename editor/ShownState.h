#pragma once

// What a live part of the window was last asked to show, so that a refresh repaints
// it only when what it draws from has changed. `State` holds every value the picture
// depends on, with values that cannot change the picture left at a fixed value, so
// equal states draw equal pictures.
//
// A paint may draw a state other than the one last asked for (the values moved
// between the refresh and the paint) over part of the picture only (a repaint of a
// neighbour, a window exposed): then the next refresh repaints it whole even if the
// state is back to what was asked for. Message thread only.
template <typename State>
class ShownState
{
public:
    // At a refresh: whether the part must repaint to show `current`. From here on,
    // `current` is what it is asked to show.
    bool update (const State& current) noexcept
    {
        const bool stale = ! known || mixed || ! (current == shown);
        shown = current;
        known = true;
        mixed = false;
        return stale;
    }

    // In paint: the state the paint drew.
    void painted (const State& drawn) noexcept
    {
        if (! known || ! (drawn == shown))
            mixed = true;
    }

private:
    State shown {};
    bool known = false, mixed = false;
};
