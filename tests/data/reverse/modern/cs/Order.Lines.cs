using System.Linq;

namespace Shop.Orders
{
    public partial class Order
    {
        public void Add(OrderLine line)
        {
            _lines.Add(line);
        }

        public bool Remove(string name) => _lines.RemoveAll(l => l.Name == name) > 0;

        [Obsolete("Use Lines")]
        public int Count => _lines.Count;
    }
}
