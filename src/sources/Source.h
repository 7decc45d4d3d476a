#pragma once

#include <optional>

// The programs whose orders are paid through VAZ Pay, by the number each has
// in the settings database's source table, in userdef.txt and in the journal.
enum class Source {
    OwnRegister = 1,  // VAZ Pay's own order register
    SalesManager = 2, // the web shop's back office, ShopFactory SalesManager
    EasyFaktura = 3,  // the invoicing program
    IMagic = 4,       // the hotel and tour reservation program
};

// Where a payment is made from: bill preparation, which writes the own
// register, or the operate window of a source. The gateway and the journal
// get its number.
enum class Context {
    BillPreparation = 0,
    OwnRegister = 1,
    SalesManager = 2,
    EasyFaktura = 3,
    IMagic = 4,
};

constexpr int numberOf(Source source)
{
    return static_cast<int>(source);
}

constexpr int numberOf(Context context)
{
    return static_cast<int>(context);
}

// The source with this number; nothing for a number no source has.
constexpr std::optional<Source> sourceNumbered(int number)
{
    if (number < numberOf(Source::OwnRegister) || number > numberOf(Source::IMagic))
        return std::nullopt;
    return static_cast<Source>(number);
}

constexpr std::optional<Context> contextNumbered(int number)
{
    if (number < numberOf(Context::BillPreparation) || number > numberOf(Context::IMagic))
        return std::nullopt;
    return static_cast<Context>(number);
}

// The operate window of a source.
constexpr Context contextOf(Source source)
{
    return static_cast<Context>(numberOf(source));
}

// The source whose database a payment made in the context writes.
constexpr Source sourceOf(Context context)
{
    return context == Context::BillPreparation ? Source::OwnRegister : static_cast<Source>(numberOf(context));
}
