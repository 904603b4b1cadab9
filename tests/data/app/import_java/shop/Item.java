package shop;

/** Something a shop sells. */
public class Item {
    private String name;
    private int price;

    public int getPrice() {
        return price;
    }
}
