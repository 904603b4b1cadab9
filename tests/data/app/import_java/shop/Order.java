package shop;

public class Order {
    private Customer customer;
    private Item item;
    private int quantity;

    public void add(Item item, int quantity) {
        this.item = item;
        this.quantity = quantity;
    }
}
