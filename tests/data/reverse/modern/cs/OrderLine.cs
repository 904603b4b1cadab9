namespace Shop.Orders
{
    public class OrderLine
    {
        public string Name { get; set; } = "";
        public decimal Price { get; set; }
        public int Quantity { get; set; } = 1;
        public string @class { get; set; } = "standard";
    }

    public interface IShipper
    {
        Task<bool> SendAsync(Order order);
        string Carrier { get; }
    }

    public enum Priority : byte { Low, Normal = 5, High }

    public sealed class Repository<TKey, TValue> where TKey : notnull where TValue : class, new()
    {
        private readonly Dictionary<TKey, TValue> _items = new Dictionary<TKey, TValue>();

        public TValue this[TKey key] => _items[key];

        public TValue GetOrAdd(TKey key)
        {
            if (!_items.TryGetValue(key, out var value))
            {
                value = new TValue();
                _items[key] = value;
            }
            return value;
        }

        public event EventHandler<TKey>? Added;

        public static Repository<TKey, TValue> Empty { get; } = new();
    }
}
