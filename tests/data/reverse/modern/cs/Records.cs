namespace Shop.Pricing;

using System.Text.Json.Serialization;

/// <summary>A price in a currency.</summary>
public record Money(decimal Amount, string Currency = "EUR");

public sealed record Discount(string Code, [property: JsonPropertyName("pct")] decimal Percent)
    : Adjustment(Code)
{
    public Money ApplyTo(Money price) => price with { Amount = price.Amount * (1 - Percent / 100) };
}

public abstract record class Adjustment(string Code);

public readonly record struct Range(int From, int To)
{
    public int Length => To - From;
}

public record Tariff
{
    public required string Name { get; init; }
}

public class PriceService(ILogger<PriceService> logger, int record) : IPriceService
{
    private readonly ILogger _logger = logger;

    public Money Quote(int record) => new(record, "EUR");
}
