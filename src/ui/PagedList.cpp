#include "ui/PagedList.h"

PagedList::Ticket PagedList::refresh(Source source)
{
    ++generation_;
    refreshPending_ = true;
    nextPagePending_ = false;
    ++pendingOf(source);
    return Ticket{1, generation_, source};
}

std::optional<PagedList::Ticket> PagedList::nextPage()
{
    if (refreshPending_ || nextPagePending_) {
        endControlIfIdle(Source::Footer);
        return std::nullopt;
    }
    nextPagePending_ = true;
    ++pendingFooter_;
    return Ticket{page_ + 1, generation_, Source::Footer};
}

PagedList::Outcome PagedList::finish(const Ticket& ticket, bool hasRecords)
{
    int& pending = pendingOf(ticket.source);
    if (pending > 0)
        --pending;
    Outcome outcome = Outcome::Outdated;
    if (ticket.generation == generation_) {
        if (ticket.page <= 1) {
            refreshPending_ = false;
            page_ = 1;
            outcome = hasRecords ? Outcome::Replace : Outcome::EmptyFirstPage;
            placeholder_ = hasRecords ? Placeholder::Hidden : Placeholder::Empty;
        } else if (nextPagePending_) {
            nextPagePending_ = false;
            if (hasRecords) {
                page_ = ticket.page;
                placeholder_ = Placeholder::Hidden;
                outcome = Outcome::Append;
            } else {
                outcome = Outcome::EmptyLaterPage;
            }
        }
    }
    endControlIfIdle(ticket.source);
    return outcome;
}

int& PagedList::pendingOf(Source source)
{
    switch (source) {
    case Source::Header: return pendingHeader_;
    case Source::Footer: return pendingFooter_;
    case Source::Silent: break;
    }
    return pendingSilent_;
}

void PagedList::endControlIfIdle(Source source)
{
    if (source == Source::Header && pendingHeader_ == 0 && endHeaderRefreshing)
        endHeaderRefreshing();
    if (source == Source::Footer && pendingFooter_ == 0 && endFooterRefreshing)
        endFooterRefreshing();
}
