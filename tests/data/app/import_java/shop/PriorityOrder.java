package shop;

public class PriorityOrder extends Order implements Discounted {
    public int discount() {
        return 5;
    }
}
