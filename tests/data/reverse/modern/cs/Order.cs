using System;
using System.Collections.Generic;
using System.Linq;
using System.Threading.Tasks;

namespace Shop.Orders
{
    /// <summary>An order of a buyer.</summary>
    [Serializable]
    public partial class Order : IComparable<Order>
    {
        private readonly List<OrderLine> _lines = new();

        public Guid Id { get; } = Guid.NewGuid();
        public string BuyerId { get; init; } = string.Empty;
        public decimal Total => _lines.Sum(l => l.Price * l.Quantity);
        public IReadOnlyList<OrderLine> Lines => _lines.AsReadOnly();

        public Order(string buyerId) => BuyerId = buyerId;

        public int CompareTo(Order? other) => Total.CompareTo(other?.Total ?? 0m);

        public async Task<bool> ShipAsync(IShipper shipper, int retries = 3)
        {
            for (var i = 0; i < retries; i++)
            {
                if (await shipper.SendAsync(this).ConfigureAwait(false))
                    return true;
            }
            return false;
        }

        public IEnumerable<string> ExpensiveItems(decimal over) =>
            from line in _lines
            where line.Price > over
            orderby line.Price descending
            select line.Name;
    }
}
