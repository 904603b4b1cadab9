package shop;

public class SpecialOrder extends Order implements Discounted {
    public int discount() {
        return 5;
    }
}
